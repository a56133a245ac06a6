# The program's acquisition cycle in real time on simulated board A, through the build's
# registry and component libraries.
add_executable(acquisition_bench ${CMAKE_CURRENT_LIST_DIR}/acquisition_bench.cpp)
target_link_libraries(acquisition_bench PRIVATE quorvi_app quorvi_test_support quorvi_test_dialogs benchmark::benchmark)
target_compile_definitions(acquisition_bench PRIVATE QUORVI_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(acquisition_bench Fasorix Lupanel Lupanel1 Orvanstor Trelix SimBoardA SimBoardB SimBoardC SimBoardD SimBoardE)
