/*
 * Swaps the process's standard error descriptor for an anonymous temporary file, then puts it back
 * and cuts what the file caught into lines.
 */
#include "platform/audio/StderrCapture.hpp"

#include <unistd.h>

StderrCapture::StderrCapture() {
    // Text still buffered from before the swap must go to the real standard error, not into the
    // file.
    std::fflush(stderr);
    held_ = std::tmpfile();
    if (!held_) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) close(saved_);
        saved_ = -1;
        std::fclose(held_);
        held_ = nullptr;
    }
}

StderrCapture::~StderrCapture() { Finish(); }

std::vector<std::string> StderrCapture::Finish() {
    std::vector<std::string> lines;
    if (!held_) return lines;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    std::rewind(held_);
    std::string line;
    for (int c; (c = std::fgetc(held_)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(std::move(line));
        line.clear();
    }
    // Keeps a last line that lacks its newline: "a\n\nb" gives "a", "" and "b".
    if (!line.empty()) lines.push_back(std::move(line));
    std::fclose(held_);
    held_ = nullptr;
    return lines;
}
