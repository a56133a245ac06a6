/*
 * Points QUORVI_REGISTRY at a fresh registry file, seeded with content when given.
 */
#include "tests/support/test_registry.h"

TestRegistry::TestRegistry(const std::string& content)
    : variable_("QUORVI_REGISTRY", (directory_.Path() + "registry.reg").c_str())
{
    if (!content.empty())
        Write(content);
}
