# Fasorix against FFTW on the same inputs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
add_executable(fasorix_bench ${CMAKE_CURRENT_LIST_DIR}/fasorix_bench.cpp)
target_link_libraries(fasorix_bench PRIVATE fasorix_kernels PkgConfig::FFTW3F benchmark::benchmark)
