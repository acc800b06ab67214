# Build speed settings shared by every target: compiler cache, linker, amount of
# debug information and precompiled headers for the Qt headers nearly every
# file includes. quandro_build_finish() at the end of the top CMakeLists applies
# the per-target part to every target defined by then, so new folders and tests
# get it without doing anything.

# Compiler cache. Precompiled headers are only cached with this sloppiness;
# without it ccache would compile every file that uses one itself.
option(QUANDRO_CCACHE "Use ccache when it is installed" ON)
find_program(CCACHE_PROGRAM ccache)
if(QUANDRO_CCACHE AND CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(_quandro_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_quandro_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_quandro_launcher})
endif()

# Debug information: line tables are enough for backtraces and make compiling and
# linking much cheaper than full information; -DQUANDRO_DEBUG_INFO=full for
# stepping through with local variables. Asserts stay on either way (Debug).
set(QUANDRO_DEBUG_INFO lines CACHE STRING "Debug information: full, lines or none")
set_property(CACHE QUANDRO_DEBUG_INFO PROPERTY STRINGS full lines none)
if(QUANDRO_DEBUG_INFO STREQUAL "lines")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
elseif(QUANDRO_DEBUG_INFO STREQUAL "none")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g0>)
endif()

# Linker: lld (or gold) link the many test programs several times faster than
# the default ld.bfd. scripts/setup.sh installs lld; without it the build falls
# back to the next one the compiler accepts.
set(QUANDRO_LINKER auto CACHE STRING "Linker: auto (lld, gold, default), lld, gold, mold or default")
if(NOT QUANDRO_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  if(QUANDRO_LINKER STREQUAL "auto")
    set(_quandro_linkers lld gold)
  else()
    set(_quandro_linkers ${QUANDRO_LINKER})
  endif()
  foreach(_ld ${_quandro_linkers})
    check_linker_flag(CXX -fuse-ld=${_ld} QUANDRO_HAVE_LD_${_ld})
    if(QUANDRO_HAVE_LD_${_ld})
      add_link_options(-fuse-ld=${_ld})
      message(STATUS "Linker: ${_ld}")
      break()
    endif()
  endforeach()
endif()

# Precompiled header: see quandro_build_finish().
option(QUANDRO_PCH "Precompile cmake/QuandroPch.h once and use it in every target" ON)

function(_quandro_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _quandro_targets_below(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once at the end of the top CMakeLists.
function(quandro_build_finish)
  _quandro_targets_below(${PROJECT_SOURCE_DIR} targets)
  if(NOT QUANDRO_PCH)
    return()
  endif()
  # Each header is compiled once, by a target of its own that sees the Qt include
  # folders but none of the QT_*_LIB definitions: GCC only uses a precompiled header
  # when every macro defined while it was made is defined the same way in the file
  # using it, and the targets differ in which Qt modules they link. Libraries get the
  # small QtCore set (cmake/QuandroPch.h), programs a larger one that also covers
  # what the tests include (cmake/QuandroPchProgram.h).
  foreach(pch quandro_pch quandro_pch_program)
    add_library(${pch} OBJECT ${PROJECT_SOURCE_DIR}/cmake/quandro_pch.cpp)
    set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
    foreach(mod Core Gui Widgets Sql)
      target_include_directories(${pch} SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::${mod},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
  endforeach()
  target_precompile_headers(quandro_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QuandroPch.h)
  target_precompile_headers(quandro_pch_program PRIVATE ${PROJECT_SOURCE_DIR}/cmake/QuandroPchProgram.h)

  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR t MATCHES "^quandro_pch")
      continue()
    endif()
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(off ${t} QUANDRO_NO_PCH)
    # Programs linking nothing (no Qt) are compiled differently (-fPIE); skip them.
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(own OR reuse OR off OR NOT libs)
      continue()
    endif()
    if(type STREQUAL "EXECUTABLE")
      set_target_properties(${t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM quandro_pch_program)
    else()
      set_target_properties(${t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM quandro_pch)
    endif()
    # A program's moc file is usually empty (tests include their .moc themselves);
    # loading the precompiled header would cost more than it saves there.
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc AND type STREQUAL "EXECUTABLE")
      get_target_property(bindir ${t} BINARY_DIR)
      set_source_files_properties(${bindir}/${t}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
