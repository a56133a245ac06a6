/*
 * Sets up a component library for a test the way the program finds one. ComponentLibrary writes a
 * .reg file into a TemporaryDirectory, points QUORVI_REGISTRY at it, reads the key's "path" back
 * through the registry calls and loads that file. The library stays loaded and the variable stays
 * set for the object's lifetime. The destructor body frees the library before the members are
 * destroyed, and directory_ goes last, so the temporary directory is removed only after the
 * library is closed.
 */
#pragma once
// Loads a component library the way the program does: a registry file (QUORVI_REGISTRY) in a
// fresh temporary directory names the library, the platform registry reads its "path", the
// platform loader opens it, and only StaticFactory is looked up.
#include "platform/library.h"
#include "platform/registry.h"
#include "quorvi/IComponentFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TemporaryDirectory {
public:
    // mkdtemp replaces the trailing XXXXXX in place and creates the directory; if it fails, path_
    // stays empty, so the destructor removes nothing.
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvi-component-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryDirectory() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// With QUORVI_BUILD_DIR unset, "x.so" resolves to "./lib/x.so", relative to the current directory.
inline std::string BuiltLibrary(const std::string& fileName) {
    const char* build = std::getenv("QUORVI_BUILD_DIR");
    return (std::filesystem::path(build ? build : ".") / "lib" / fileName).string();
}

class ComponentLibrary {
public:
    // registryKey below "HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\"; extraRegistry is appended
    // to the registry file as it stands (.reg syntax).
    ComponentLibrary(const std::string& registryKey, const std::string& fileName,
                     const std::string& extraRegistry = {})
        : key_("SOFTWARE\\Brenmark LTD\\" + registryKey) {
        // If the directory could not be made, Path() is empty and this is plain "registry.reg" in
        // the current directory.
        registryFile_ = directory_.Path() / "registry.reg";
        std::ofstream out(registryFile_);
        out << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" << key_ << "]\r\n\"path\"=\""
            << BuiltLibrary(fileName) << "\"\r\n\r\n"
            << extraRegistry;
        // Closing flushes the file before Load reads it back through the registry.
        out.close();
        ::setenv("QUORVI_REGISTRY", registryFile_.c_str(), 1);
        // The ASSERT macros in Load return only from Load, so after a failure the constructor
        // still finishes, with factory_ left null.
        Load();
    }
    ~ComponentLibrary() {
        // module_ is non-null only if Load got as far as loading the library.
        if (module_) FreeLibrary(module_);
        ::unsetenv("QUORVI_REGISTRY");
    }
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    IComponentFactory* Factory() const { return factory_; }
    const std::filesystem::path& Directory() const { return directory_.Path(); }

private:
    void Load() {
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, key_.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
        char path[4096] = {};
        // size goes in as the buffer's capacity and comes back as the number of bytes written.
        DWORD size = sizeof(path);
        DWORD type = REG_NONE;
        const LONG status = RegQueryValueEx(key, "path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
        RegCloseKey(key);
        ASSERT_EQ(status, ERROR_SUCCESS);
        ASSERT_EQ(type, REG_SZ);
        // The path read from the registry is loaded, not BuiltLibrary's result, so the test goes
        // through the same lookup the program uses.
        module_ = LoadLibrary(path);
        ASSERT_NE(module_, nullptr) << path;
        // The address of the exported StaticFactory symbol is taken as the factory object itself.
        factory_ = static_cast<IComponentFactory*>(GetProcAddress(module_, "StaticFactory"));
        ASSERT_NE(factory_, nullptr);
    }

    TemporaryDirectory directory_;
    std::string key_;
    std::filesystem::path registryFile_;
    HMODULE module_ = nullptr;
    IComponentFactory* factory_ = nullptr;
};
