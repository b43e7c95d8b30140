# SPDX-License-Identifier: MIT
# Start-up: the time until the welcome window shows, against a Qt Widgets program that
# only shows one window (bench/startup-vs-floor runs both under Xvfb).
if(NOT LUMIFOLD_GUI)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(X11 REQUIRED)

add_executable(lumifold-startup-floor startup_floor.cpp)
target_link_libraries(lumifold-startup-floor PRIVATE Qt6::Widgets lumifold_version)

add_executable(lumifold-startup-timer startup_timer.cpp)
target_link_libraries(lumifold-startup-timer PRIVATE X11::X11)
