# quorvi_register_component(TARGET target KEY "Drivers\\1.0\\Name")
# Collects the component libraries that the registry files register under
# HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\<KEY>, value "path"; a registered library is installed.
function(quorvi_register_component)
  cmake_parse_arguments(R "" "TARGET;KEY" "" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY QUORVI_REGISTERED_COMPONENTS "${R_KEY}|${R_TARGET}")
  quorvi_install_library(${R_TARGET})
endfunction()

# Writes the registry files once every folder has registered its components: build/bin/registry.reg
# names the built libraries by their absolute paths; the installed one names the installed
# libraries relative to its own folder, which the component loader resolves.
function(quorvi_write_registry_file)
  get_property(entries GLOBAL PROPERTY QUORVI_REGISTERED_COMPONENTS)
  set(header "Windows Registry Editor Version 5.00\n")
  set(built "${header}")
  set(installed "${header}")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 key)
    list(GET parts 1 target)
    set(section "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\${key}]\n\"path\"=")
    string(APPEND built "${section}\"$<TARGET_FILE:${target}>\"\n")
    string(APPEND installed "${section}\"${QUORVI_BIN_TO_LIBRARIES}/$<TARGET_FILE_NAME:${target}>\"\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bin/registry.reg CONTENT "${built}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/for-install/registry.reg CONTENT "${installed}")
  install(FILES ${CMAKE_BINARY_DIR}/for-install/registry.reg DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
