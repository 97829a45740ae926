#pragma once

#include <vector>

#include "course_pictures.h"

namespace tessaline::sample {

// The pictures of the simulation screens: the task box's texture, icon and heading, the
// toolbar in its design and running states, and unit 1's pictures of the imitated
// environment, drawn where its script looks for the control-menu box, the icon, the form,
// the Caption row and the Start button.
std::vector<PictureSpec> SimulationPictures();

}  // namespace tessaline::sample
