#pragma once

#include <vector>

#include "course_pictures.h"

namespace tessaline::sample {

// The pictures the simulation screens show: every picture each unit's script names, drawn
// from the Studio's scenes at the places its script tests, and the three toolbars.
std::vector<PictureSpec> SimulationPictures();

}  // namespace tessaline::sample
