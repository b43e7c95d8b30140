# The editor's load and save of a large document against a bare Qt text widget.
if(NOT LUMIFOLD_GUI)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(lumifold-bench-editor bench_editor_load.cpp)
target_link_libraries(lumifold-bench-editor PRIVATE lumifold_app Qt6::Widgets)
