# The layers of src/, lowest first, each with the layers its sources may include. A source
# that includes a header of a layer not in its list (a layer above its own) stops the
# configuration; run as a script (cmake -DSOURCE_DIR=<tree> -P check_layers.cmake) it
# checks another tree and fails the same way.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...) also when run as a script
set(KES_LAYERS platform db store domain stock data app ui program)
set(KES_LAYER_platform platform)
set(KES_LAYER_db platform db)
set(KES_LAYER_store platform db store)
set(KES_LAYER_domain platform domain)
set(KES_LAYER_stock platform db store stock)
set(KES_LAYER_data platform db store domain stock data)
set(KES_LAYER_app platform db store domain stock data app)
set(KES_LAYER_ui platform db store domain stock data app ui)
set(KES_LAYER_program ${KES_LAYERS})

function(kes_check_layers source_dir)
  foreach(layer ${KES_LAYERS})
    file(GLOB_RECURSE files ${source_dir}/src/${layer}/*.h ${source_dir}/src/${layer}/*.cpp)
    foreach(f ${files})
      file(STRINGS ${f} includes REGEX "^#include \"[a-z]+/")
      foreach(line ${includes})
        string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" included "${line}")
        if(NOT included IN_LIST KES_LAYER_${layer})
          message(FATAL_ERROR "${f} (layer ${layer}) includes ${included}/, a layer above its own")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED SOURCE_DIR)
  kes_check_layers(${SOURCE_DIR})
endif()
