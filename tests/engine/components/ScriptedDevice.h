#pragma once
// A board driver that answers Param codes as a test scripts them and keeps the codes asked,
// in order; a code without a script is not answered (result 0).
#include "quorvi/IADCDevice.h"

#include <functional>
#include <map>
#include <vector>

class ScriptedDevice : public IADCDevice {
public:
    int Unused0() override { return 0; }
    int Release() override { return 1; }
    int Setup(int, int, std::uint32_t, const DriverNotifyRecord*) override { return 1; }
    int Test() override { return 1; }
    int Init(int, AdcParamRecord*, void*) override { return 1; }
    int Start() override { return 1; }
    int Stop() override { return 1; }
    int GetData(int, std::int16_t*, int, void*) override { return 0; }
    int Unused8() override { return 0; }
    int Param(int code, void* value) override
    {
        asked.push_back(code);
        const auto answer = answers.find(code);
        return answer == answers.end() ? 0 : answer->second(value);
    }
    int Unused10() override { return 0; }
    int ArmInterrupt() override { return 1; }

    // The code answers with the value and the result.
    template <typename T> void Answer(int code, T given, int result = 1)
    {
        answers[code] = [given, result](void* value) {
            *static_cast<T*>(value) = given;
            return result;
        };
    }
    // The code takes an input value and answers with the result.
    void Accept(int code, int result = 1)
    {
        answers[code] = [result](void*) { return result; };
    }

    std::map<int, std::function<int(void*)>> answers;
    std::vector<int> asked;
};
