#pragma once
// The configuration the program starts with and saves to at its close.
#include <string>

extern std::string StartConfigPath;  // named by "/c"; empty: auto.cfg
// StartConfigPath as the configuration's loading and saving take a path: null for auto.cfg.
inline const char* StartConfigArgument()
{
    return StartConfigPath.empty() ? nullptr : StartConfigPath.c_str();
}
