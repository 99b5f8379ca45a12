/*
 * Reads the life count out of its stored text under strict rules, and formats the row as text.
 */
#include "save/Lifes.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>

#include "platform/core/Log.hpp"
#include "save/SaveError.hpp"

int Lifes::LifecountValue() const {
    // A decimal integer with an optional sign and nothing else, within 32 bits.
    const char* text = Lifecount.c_str();
    // Steps over one sign, so a lone "-" or an empty text leaves no digits and is refused below.
    const char* digits = (*text == '-' || *text == '+') ? text + 1 : text;
    bool ok = *digits != '\0';
    for (const char* p = digits; *p; ++p) ok = ok && *p >= '0' && *p <= '9';
    errno = 0;
    // strtoll alone would accept leading blanks and stop quietly at trailing letters, hence the
    // digit check first. Past 64 bits it reports ERANGE.
    const long long value = ok ? std::strtoll(text, nullptr, 10) : 0;
    if (!ok || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        throw SaveError(fmt::format("Lifecount '{}' is not a whole number", Log::Quote(Lifecount)));
    return static_cast<int>(value);
}

std::string Lifes::ToString() const { return fmt::format("[Lifes: id={0}, Lifes={1}]", id, Lifecount); }
