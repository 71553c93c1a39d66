#pragma once
// The built-in file-type map, as a dump hands it to its workers.

#include "common/StringTable.h"
#include "settings/SettingsStore.h"

namespace crawlertest {

inline const StringTable& BuiltInMap()
{
    struct Store : SettingsStore {
        void Log_Exception(const QString&, const QString&) override {}
    };
    static const StringTable map = [] {
        Store store;
        store.Map_Init();
        return store.etx_map;
    }();
    return map;
}

} // namespace crawlertest
