#pragma once

#include <string>
#include <vector>

#include "shell/pixel_rect.h"
#include "simulation/imitation.h"

namespace tessaline::sample {

// An element of the imitation laid over an area: its array, its index and how it stood.
struct LaidElement {
    ElementArray Array = ElementArray::ScrnTxb;
    int Index = 0;
    ImitationElement Element;
};

// A picture a unit's script shows and the imitation as it stood once the picture had come:
// the area it shows in, the area's place and the visible elements laid over that area.
struct ShownPicture {
    std::string Name;
    AreaId Area = AreaId::Screen;
    PixelRect Place;
    std::vector<LaidElement> Elements;

    // The visible element of that array and index; nullptr when there is none.
    const ImitationElement* Find(ElementArray array, int index) const;
};

// Every picture the unit's script shows while each of its screens starts, steps through its
// Continue sequence and has its tasks carried out in turn, in the order they first show.
std::vector<ShownPicture> PlayedPictures(int unit);

}  // namespace tessaline::sample
