# The editor's load and save of a large document against a bare Qt text widget.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(lumifold-bench-editor bench_editor_load.cpp)
target_link_libraries(lumifold-bench-editor PRIVATE lumifold_app Qt6::Widgets)
