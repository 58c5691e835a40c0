# `cpack -G DEB` packs a .deb that declares the Debian packages the program needs, holds the program, its
# content, desktop entry and icon for /usr, and whose program runs from wherever the package is unpacked.
string(RANDOM LENGTH 8 tag)
set(root "$ENV{TMPDIR}")
if(NOT root)
  set(root /tmp)
endif()
set(work ${root}/bannerfall-deb-${tag})
file(REMOVE_RECURSE ${work})

function(fail what)
  file(REMOVE_RECURSE ${work})
  message(FATAL_ERROR "${what}")
endfunction()

execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${work}/out WORKING_DIRECTORY ${BUILD}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs ${work}/out/bannerfall_${VERSION}_*.deb)
if(NOT rc EQUAL 0 OR NOT debs)
  fail("cpack -G DEB failed (${rc}):\n${out}")
endif()
list(GET debs 0 deb)

execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
foreach(package libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libbox2d2 libsqlite3-0
                libcurl4 fonts-dejavu-core)
  if(NOT depends MATCHES "(^|, )${package}( |,|$)")
    fail("the package does not depend on ${package}: Depends: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${deb} ${work}/root RESULT_VARIABLE rc)
foreach(f usr/bin/bannerfall usr/share/bannerfall/BaseStat.json usr/share/icons/hicolor/256x256/apps/bannerfall.png)
  if(NOT EXISTS ${work}/root/${f})
    fail("the package has no /${f}")
  endif()
endforeach()
file(STRINGS ${work}/root/usr/share/applications/bannerfall.desktop entry REGEX "^Exec=")
if(NOT entry STREQUAL "Exec=/usr/bin/bannerfall")
  fail("the package's desktop entry says ${entry}")
endif()

file(MAKE_DIRECTORY ${work}/elsewhere)
set(ENV{BANNERFALL_CONTENT} "")
execute_process(COMMAND ${work}/root/usr/bin/bannerfall --headless --frames 30 --profile ${work}/elsewhere/profile
                WORKING_DIRECTORY ${work}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("the packaged program did not run (status ${rc}):\n${out}")
endif()
file(REMOVE_RECURSE ${work})
