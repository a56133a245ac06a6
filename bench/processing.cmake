# Block processing of the main window in spectrum mode against the same work done with FFTW,
# and painting the processed block through the plain display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
add_executable(processing_bench ${CMAKE_CURRENT_LIST_DIR}/processing_bench.cpp)
target_link_libraries(processing_bench PRIVATE quorvi_app PkgConfig::FFTW3F benchmark::benchmark)
target_compile_definitions(processing_bench PRIVATE QUORVI_LIBRARY_DIR="${CMAKE_BINARY_DIR}/lib")
add_dependencies(processing_bench Fasorix Lupanel)
