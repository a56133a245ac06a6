// The exported factory of one preset's library. Built once per preset with
// BOARD_PRESET_ID naming it; BOARD_WITHOUT_FACTORY leaves the export out.
#include "Presets.h"
#include "SimulatedBoard.h"

#include "quorvi/IComponentFactory.h"

#include <cstring>
#include <new>

#ifndef BOARD_WITHOUT_FACTORY
namespace boards {

class BoardFactory final : public IComponentFactory {
public:
    void* CreateInstance(const char* name, std::intptr_t) override
    {
        const boards::Preset* preset = boards::FindPreset(BOARD_PRESET_ID);
        if (!preset || !name || std::strcmp(name, "IADCDevice") != 0)
            return nullptr;
        try {
            return static_cast<IADCDevice*>(new boards::SimulatedBoard(*preset));
        } catch (...) {
            return nullptr;  // no memory or no thread: the board is absent
        }
    }
};

}  // namespace boards

extern "C" __attribute__((visibility("default"))) boards::BoardFactory StaticFactory;
boards::BoardFactory StaticFactory;
#endif
