#pragma once
// Loads a component library the way the program does: a registry file of the test's own names
// the library, the platform registry reads its "path", the platform loader opens it, and only
// StaticFactory is looked up.
#include "platform/library.h"
#include "platform/registry.h"
#include "quorvi/IComponentFactory.h"
#include "tests/support/test_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string BuiltLibrary(const std::string& fileName)
{
    const char* build = std::getenv("QUORVI_BUILD_DIR");
    return (std::filesystem::path(build ? build : ".") / "lib" / fileName).string();
}

class ComponentLibrary {
public:
    // registryKey below "HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\"; extraRegistry is appended
    // to the registry file as it stands (.reg syntax).
    ComponentLibrary(const std::string& registryKey, const std::string& fileName, const std::string& extraRegistry = {})
        : key_("SOFTWARE\\Brenmark LTD\\" + registryKey),
          registry_("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" + key_ + "]\r\n\"path\"=\""
                    + BuiltLibrary(fileName) + "\"\r\n\r\n" + extraRegistry)
    {
        Load();
    }
    ~ComponentLibrary()
    {
        if (module_)
            FreeLibrary(module_);
    }
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    IComponentFactory* Factory() const { return factory_; }
    // A fresh directory that lives as long as the library.
    std::filesystem::path Directory() const { return registry_.Directory().Path(); }

private:
    void Load()
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, key_.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
        char path[4096] = {};
        DWORD size = sizeof(path);
        DWORD type = REG_NONE;
        const LONG status = RegQueryValueEx(key, "path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
        RegCloseKey(key);
        ASSERT_EQ(status, ERROR_SUCCESS);
        ASSERT_EQ(type, REG_SZ);
        module_ = LoadLibrary(path);
        ASSERT_NE(module_, nullptr) << path;
        factory_ = static_cast<IComponentFactory*>(GetProcAddress(module_, "StaticFactory"));
        ASSERT_NE(factory_, nullptr);
    }

    std::string key_;
    TestRegistry registry_;
    HMODULE module_ = nullptr;
    IComponentFactory* factory_ = nullptr;
};

// A component library loaded as above, and its object made by interface name (released with it).
template <class T> class LoadedComponent {
public:
    LoadedComponent(const char* key, const char* file, const char* name)
        : library_(std::string("Base library\\1.0\\") + key, file)
    {
        IComponentFactory* factory = library_.Factory();
        object = factory ? static_cast<T*>(factory->CreateInstance(name, 0)) : nullptr;
    }
    ~LoadedComponent()
    {
        if (object)
            object->Release();
    }
    T* object = nullptr;

private:
    ComponentLibrary library_;
};
