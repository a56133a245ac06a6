# Painting the plot through the display libraries, as the program loads them.
add_executable(paint_bench ${CMAKE_CURRENT_LIST_DIR}/paint_bench.cpp)
target_link_libraries(paint_bench PRIVATE quorvi_contracts quorvi-platform Qt6::Gui benchmark::benchmark)
target_compile_definitions(paint_bench PRIVATE QUORVI_LIBRARY_DIR="${CMAKE_BINARY_DIR}/lib")
add_dependencies(paint_bench Lupanel Lupanel1)
