# How fast the simulated boards make their samples.
add_executable(board_bench ${CMAKE_CURRENT_LIST_DIR}/board_bench.cpp)
target_link_libraries(board_bench PRIVATE quorvi_board_core benchmark::benchmark)
