#include "platform/core/Log.hpp"

int main() {
    Log::Write("Quillmarsh");
    return 0;
}
