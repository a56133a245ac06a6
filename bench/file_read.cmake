# The first pass over a block just read from a data file, against a later pass over it.
add_executable(file_read_bench ${CMAKE_CURRENT_LIST_DIR}/file_read_bench.cpp)
target_link_libraries(file_read_bench PRIVATE quorvi_engine quorvi_test_support benchmark::benchmark)
