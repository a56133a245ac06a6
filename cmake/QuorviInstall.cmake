# `cmake --install <build> --prefix P` puts the program, its tools, its help page and the
# registry file in P/bin, the shared libraries in P/lib/quorvi, and the desktop entry and icon
# under P/share (GNU install directories). The program finds its libraries through a RUNPATH
# relative to itself and the registry names them relative to its own folder, so the installed
# tree keeps working when it is moved as a whole.
include(GNUInstallDirs)

set(QUORVI_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/quorvi)
# The way from the program's folder to the libraries', for RUNPATH and the installed registry.
file(RELATIVE_PATH QUORVI_BIN_TO_LIBRARIES ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/quorvi)
# Every user must reach the installed folders, whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# quorvi_install_program(target): into bin.
function(quorvi_install_program target)
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${QUORVI_BIN_TO_LIBRARIES}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set_property(GLOBAL APPEND PROPERTY QUORVI_INSTALLED_TARGETS ${target})
endfunction()

# quorvi_install_library(target): into lib/quorvi, beside the libraries it needs; once however
# often it is asked for.
function(quorvi_install_library target)
  get_property(installed GLOBAL PROPERTY QUORVI_INSTALLED_TARGETS)
  if(target IN_LIST installed)
    return()
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION ${QUORVI_INSTALL_LIBDIR})
  set_property(GLOBAL APPEND PROPERTY QUORVI_INSTALLED_TARGETS ${target})
endfunction()
