# The browser build, included by the top-level CMakeLists.txt under emscripten.
#
# platform/web/: WebPage joins the SDL backend (the safe area); WebLoop, the browser's frame loop,
# and WebStorage, which app/main.cpp sets as the durable writes' hook, go with the game alone.
target_sources(platform_sdl PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/WebPage.cpp)
add_library(platform_web STATIC ${CMAKE_SOURCE_DIR}/platform/web/WebLoop.cpp
                                ${CMAKE_SOURCE_DIR}/platform/web/WebStorage.cpp)
target_link_libraries(platform_web PUBLIC platform_sdl)
target_link_libraries(containment PRIVATE platform_web)
target_sources(containment PRIVATE ${CMAKE_SOURCE_DIR}/app/web/WebReport.cpp)

# The fonts the game draws with, at the place where it looks for them; scripts/web-build.sh
# passes a folder of subset faces.
set(CONTAINMENT_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of the DejaVu faces to ship")
set(WEB_FONT_FILES DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf)
set(WEB_PRELOAD "")
foreach(face ${WEB_FONT_FILES})
  list(APPEND WEB_PRELOAD "SHELL:--preload-file ${CONTAINMENT_WEB_FONTS}/${face}@/usr/share/fonts/truetype/dejavu/${face}")
endforeach()

target_link_options(containment PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sMIN_WEBGL_VERSION=1
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  ${WEB_PRELOAD})
set_target_properties(containment PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

# The unit tests run under node, in emscripten's file system in memory (their temporary folders
# and files; the log they capture).
if(TARGET containment_tests)
  target_link_options(containment_tests PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
    -sEXIT_RUNTIME=1)
endif()
