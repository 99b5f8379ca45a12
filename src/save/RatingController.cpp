/*
 * Turns a RatingController row into one line of text.
 */
#include "save/RatingController.hpp"

#include <fmt/format.h>

std::string RatingController::ToString() const {
    return fmt::format("[RatingController: id={0},Rated={1}]", id, Rated);
}
