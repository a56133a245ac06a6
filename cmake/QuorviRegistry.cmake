# quorvi_register_component(TARGET target KEY "Drivers\\1.0\\Name")
# Collects the component libraries that build/bin/registry.reg registers under
# HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\<KEY>, value "path".
function(quorvi_register_component)
  cmake_parse_arguments(R "" "TARGET;KEY" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUORVI_REGISTERED_COMPONENTS "${R_KEY}|${R_TARGET}")
endfunction()

# Writes build/bin/registry.reg once every folder has registered its components.
function(quorvi_write_registry_file)
  get_property(entries GLOBAL PROPERTY QUORVI_REGISTERED_COMPONENTS)
  set(content "Windows Registry Editor Version 5.00\n")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 key)
    list(GET parts 1 target)
    string(APPEND content "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\${key}]\n\"path\"=\"$<TARGET_FILE:${target}>\"\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bin/registry.reg CONTENT "${content}")
endfunction()
