# libFasorix.so through IFasorix against FFTW and the spectra of references.h.
add_executable(fasorix_bench ${CMAKE_CURRENT_LIST_DIR}/fasorix_bench.cpp)
# The kernels only for the processor test, which names the form the library chooses.
target_link_libraries(fasorix_bench PRIVATE fasorix_kernels quorvi-platform bench_references bench_fftw benchmark::benchmark)
target_compile_definitions(fasorix_bench PRIVATE QUORVI_LIBRARY_DIR="${CMAKE_BINARY_DIR}/lib")
add_dependencies(fasorix_bench Fasorix)
