# Block processing of the main window in spectrum mode against the same work done with FFTW, and
# painting the processed block through the plain display. The kernels only for the processor test,
# which names the form the library chooses; libmvec for glibc's vector logarithm.
add_executable(processing_bench ${CMAKE_CURRENT_LIST_DIR}/processing_bench.cpp)
target_link_libraries(processing_bench PRIVATE quorvi_app quorvi_test_controls fasorix_kernels bench_fftw mvec benchmark::benchmark)
target_compile_definitions(processing_bench PRIVATE QUORVI_LIBRARY_DIR="${CMAKE_BINARY_DIR}/lib")
add_dependencies(processing_bench Fasorix Lupanel)
