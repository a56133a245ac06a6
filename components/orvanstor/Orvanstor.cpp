// The data-file library: hands out one ISaveFile writer per save.
#include "components/orvanstor/SaveFileWriter.h"
#include "quorvi/IComponentFactory.h"

#include <cstring>
#include <new>

class OrvanstorFactory : public IComponentFactory {
public:
    // argument: the address of an int DataFileFormat code.
    void* CreateInstance(const char* name, std::intptr_t argument) override
    {
        if (!name || std::strcmp(name, "ISaveFile") != 0 || argument == 0)
            return nullptr;
        int code = 0;
        std::memcpy(&code, reinterpret_cast<const void*>(argument), sizeof(code));
        if (code < static_cast<int>(DataFileFormat::Raw) || code > static_cast<int>(DataFileFormat::Asc))
            return nullptr;
        ISaveFile* writer = new (std::nothrow) SaveFileWriter(static_cast<DataFileFormat>(code));
        return writer;
    }
};

extern "C" __attribute__((visibility("default"))) OrvanstorFactory StaticFactory;
OrvanstorFactory StaticFactory;
