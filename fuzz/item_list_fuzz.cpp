#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/item_list.h"
#include "way_in/course_map.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

// The list-item reader, the unit and topic lists, and the layout of every unit the topic list
// holds: the fixed panel tables are never overrun and every screen keeps a height.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tessaline::ReadListItems(text);
    Check(tessaline::ParseUnitList(text).Names.size() <=
          static_cast<std::size_t>(tessaline::kMaxUnits));
    const tessaline::TopicList list = tessaline::ParseTopicList(text);
    tessaline::TopicFirstScreen table;
    int unit = 1;
    for (const tessaline::UnitTopics& topics : list.Units) {
        const tessaline::UnitLayout layout = tessaline::LayOutUnit(topics.UnitName, topics.Topics);
        Check(layout.ScreenHeight >= 1);
        Check(layout.TopicCount <= tessaline::kMaxTopics);
        for (const tessaline::MapPanel& panel : layout.TopicPanels) {
            Check((panel.Index >= 0 && panel.Index < tessaline::kMaxTopics) ||
                  panel.Index == tessaline::kContinuationPanel);
        }
        for (const tessaline::MapPanel& panel : layout.ScreenPanels) {
            Check(panel.Index >= 0 && panel.Index < tessaline::kMaxScreenPanels);
        }
        table.SetUnit(unit, layout.FirstScreens);
        Check(table.Get(unit, layout.TopicCount) == 0);
        ++unit;
    }
    return 0;
}
