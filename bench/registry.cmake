# The registry calls of a program start, for the built registry and for one with thousands
# of sections of other products.
add_executable(registry_bench ${CMAKE_CURRENT_LIST_DIR}/registry_bench.cpp)
target_link_libraries(registry_bench PRIVATE quorvi-platform benchmark::benchmark)
