# One library target per source folder, built from the folder's own sources.
#   tv_folder_library(NAME <target> [LINK <libs...>] [EXCLUDE <files...>] [RECURSE])
# A folder without sources yet becomes an INTERFACE target, so dependants can name it already.
# The Qt code generator of a target does not notice on its own that a glob brought new files
# (its rule only follows the files it has seen). Keep the file list of each target, and when
# it changes, drop the generator's time stamp so that it runs again.
function(tv_autogen_follows_file_list target)
  string(REPLACE ";" "\n" listing "${ARGN}")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt")
  set(previous "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" previous)
  endif()
  if(NOT previous STREQUAL "${listing}")
    file(WRITE "${list_file}" "${listing}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
  endif()
endfunction()

function(tv_folder_library)
  cmake_parse_arguments(ARG "RECURSE" "NAME" "LINK;EXCLUDE" ${ARGN})
  # Headers are listed too, so that the Qt code generator sees a new Q_OBJECT header at once.
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  endif()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${ex}")
  endforeach()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources} ${headers})
    target_include_directories(${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LINK})
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON)
    tv_autogen_follows_file_list(${ARG_NAME} ${sources} ${headers})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_LINK})
  endif()
endfunction()

include(GoogleTest)

# Test executables of one tests/ folder, one executable per label:
#   *_test.cpp     -> label unit
#   *_guitest.cpp  -> label gui  (QT_QPA_PLATFORM=offscreen, QApplication main)
#   *_x11test.cpp  -> label x11  (whole executable under xvfb-run)
#   *_e2etest.cpp  -> label e2e
#   tv_test_folder(PREFIX <name> LINK <libs...>)
function(tv_test_folder)
  cmake_parse_arguments(ARG "" "PREFIX" "LINK" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  foreach(kind test guitest x11test e2etest)
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*_${kind}.cpp")
    if(NOT sources)
      continue()
    endif()
    set(exe "${ARG_PREFIX}_${kind}s")
    add_executable(${exe} ${sources})
    set_target_properties(${exe} PROPERTIES AUTOMOC ON
      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    tv_autogen_follows_file_list(${exe} ${sources})
    target_compile_definitions(${exe} PRIVATE
      TV_BUILD_DIR="${PROJECT_BINARY_DIR}" TV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_link_libraries(${exe} PRIVATE ${ARG_LINK} tv_test_support GTest::gmock)
    if(kind STREQUAL "test")
      target_link_libraries(${exe} PRIVATE tv_test_main)
      gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
        PROPERTIES LABELS unit)
    elseif(kind STREQUAL "guitest")
      target_link_libraries(${exe} PRIVATE tv_gui_test_main)
      gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
        PROPERTIES LABELS gui ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    elseif(kind STREQUAL "x11test")
      target_link_libraries(${exe} PRIVATE tv_gui_test_main)
      add_test(NAME ${exe} COMMAND "${PROJECT_SOURCE_DIR}/tests/run-under-xvfb.sh" $<TARGET_FILE:${exe}>)
      set_tests_properties(${exe} PROPERTIES LABELS x11 TIMEOUT 600)
    else()
      target_link_libraries(${exe} PRIVATE tv_test_main)
      gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
        PROPERTIES LABELS e2e ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endforeach()
endfunction()

# Fails the configuration when a target names a library on its own link line that the folder's
# layering keeps out of it (the typing core and Qt Widgets).
#   tv_forbid_link(<target> <libs...>)
function(tv_forbid_link target)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT links)
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  endif()
  foreach(lib IN LISTS ARGN)
    if(lib IN_LIST links)
      message(FATAL_ERROR "${target} must not link ${lib}")
    endif()
  endforeach()
endfunction()
