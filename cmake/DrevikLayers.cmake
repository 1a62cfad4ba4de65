# The layers of src/ and which others each may include. A header of a layer not listed is refused
# when the project is configured, so a page cannot reach into the transport, a record cannot
# depend on the client, and so on. The libraries' links follow the same table.
#
# drevik_check_layers(<src dir>) stops the configure step on the first refusal; the same check
# runs as a test: cmake -DDREVIK_LAYERS_SRC=<src dir> -P cmake/DrevikLayers.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

set(drevik_layer_config "")
set(drevik_layer_runtime_log config)
set(drevik_layer_runtime_instance config)
set(drevik_layer_runtime config runtime/log runtime/instance)
set(drevik_layer_i18n config runtime/log)
set(drevik_layer_models config runtime/log)
# Files and text for people and scripts out of the records: the window and the tool share them.
set(drevik_layer_exchange config runtime/log models)
set(drevik_layer_link_core config runtime/log models)
set(drevik_layer_link_api config runtime/log models link/core)
# The client's helpers end work through runtime's epoch.
set(drevik_layer_link config runtime/log runtime models link/core link/api)
set(drevik_layer_providers config runtime/log runtime i18n models exchange link/core link/api link)
set(drevik_layer_components_kit config runtime/log runtime i18n)
set(drevik_layer_components_map config runtime/log)
set(drevik_layer_components_route config runtime/log i18n models components/kit)
# Pages see the providers, the records and the client's error types, never the transport.
set(drevik_layer_screens config runtime/log runtime i18n models exchange link/api link providers
    components/kit components/map components/route)
# The command-line tool has no display: records, their files, the typed API and the link.
set(drevik_layer_drevikctl config runtime/log runtime/instance models exchange link/core link/api
    link)
# The window carries out the control tool's commands with the tool's own command runner.
set(drevik_layer_app config runtime/log runtime/instance runtime i18n models exchange link/core
    link/api link providers components/kit components/map components/route screens drevikctl)

# The layer a path below src/ belongs to: the longest of the known layer folders it lies in.
function(drevik_layer_of path out)
  set(layer "")
  foreach(candidate runtime/log runtime/instance link/core link/api components/kit components/map components/route
          config runtime i18n models exchange link providers screens app drevikctl)
    if(path MATCHES "^${candidate}/")
      set(layer ${candidate})
      break()
    endif()
  endforeach()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

function(drevik_check_layers src)
  file(GLOB_RECURSE files RELATIVE ${src} ${src}/*.h ${src}/*.cpp)
  set(refusals "")
  foreach(file IN LISTS files)
    drevik_layer_of(${file} layer)
    if(NOT layer)
      continue()
    endif()
    string(MAKE_C_IDENTIFIER ${layer} key)
    set(allowed ${drevik_layer_${key}})
    file(STRINGS ${src}/${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      if(NOT EXISTS ${src}/${header})
        continue()
      endif()
      drevik_layer_of(${header} target)
      if(target AND NOT target STREQUAL layer AND NOT target IN_LIST allowed)
        string(APPEND refusals "\n  ${file} (${layer}) includes ${header} (${target})")
      endif()
    endforeach()
  endforeach()
  if(refusals)
    message(FATAL_ERROR "Includes across the layers that are not allowed:${refusals}\n"
                        "See cmake/DrevikLayers.cmake for which layer may use which.")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DREVIK_LAYERS_SRC)
  drevik_check_layers(${DREVIK_LAYERS_SRC})
endif()
