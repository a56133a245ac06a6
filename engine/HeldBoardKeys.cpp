#include "engine/HeldBoardKeys.h"

#include "Classes/loadcfg.h"
#include "Classes/savecfg.h"
#include "engine/ConfigKeys.h"

namespace {

// Large enough for the longest value a key holds (the 32 gains).
constexpr int kValueCapacity = 1024;

}  // namespace

void HeldBoardKeys::Hold(const std::shared_ptr<LoadConfigFile>& in)
{
    Release();
    char value[kValueCapacity] = {};
    if (!in->ReadString(KeyText(CfgDevice), value, kValueCapacity) || !*value)
        return;
    device_ = value;
    configuration_ = in;
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i)
        if (keys[i].role.board && in->ReadString(KeyText(keys[i].number), value, kValueCapacity))
            keys_[keys[i].number] = value;
}

void HeldBoardKeys::Release()
{
    keys_.clear();
    device_.clear();
    configuration_.reset();
}

bool HeldBoardKeys::Write(SaveConfigFile& out, int key) const
{
    const auto held = keys_.find(key);
    if (held == keys_.end())
        return false;
    // The writer quotes text, and a gain when there is none.
    const bool quoted = FindConfigKey(key)->role.text || (key == CfgGain && held->second.empty());
    std::string value = held->second;
    // The reader gives unquoted text in capitals; a base address is written "0x...".
    if (key == CfgBaseAddress && value.rfind("0X", 0) == 0)
        value[1] = 'x';
    out.WriteString(key, value, quoted);
    return true;
}
