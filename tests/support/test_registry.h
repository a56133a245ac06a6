#pragma once
// A registry file of the test's own: QUORVI_REGISTRY points at registry.reg in a fresh
// directory for the object's lifetime.
#include "tests/support/temp_dir.h"

#include <string>

class TestRegistry {
public:
    explicit TestRegistry(const std::string& content = {});

    std::string FilePath() const { return directory_.File("registry.reg"); }
    std::string Read() const { return ReadTextFile(FilePath()); }
    void Write(const std::string& content) const { WriteTextFile(FilePath(), content); }
    const TempDir& Directory() const { return directory_; }

private:
    TempDir directory_;
    ScopedEnvironmentVariable variable_;
};
