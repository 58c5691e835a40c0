# Installs the build into a fresh prefix outside the checkout and plays the installed program from another
# folder: it must find its content beside itself (<prefix>/share/bannerfall), with no path of the build or
# the checkout to fall back on. Also checks the desktop entry and icons, --version and --help, and --content.
string(RANDOM LENGTH 8 tag)
set(root "$ENV{TMPDIR}")
if(NOT root)
  set(root /tmp)
endif()
set(prefix ${root}/bannerfall-install-${tag})
file(REMOVE_RECURSE ${prefix})

function(fail what)
  file(REMOVE_RECURSE ${prefix})
  message(FATAL_ERROR "${what}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}):\n${out}")
endif()
foreach(f bin/bannerfall share/bannerfall/BaseStat.json share/applications/bannerfall.desktop
          share/icons/hicolor/48x48/apps/bannerfall.png share/icons/hicolor/256x256/apps/bannerfall.png)
  if(NOT EXISTS ${prefix}/${f})
    fail("the install has no ${f}")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/bannerfall.desktop entry)
foreach(line "Exec=${prefix}/bin/bannerfall" "Icon=bannerfall" "Type=Application")
  list(FIND entry "${line}" at)
  if(at LESS 0)
    fail("the desktop entry lacks ${line}")
  endif()
endforeach()

set(elsewhere ${prefix}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})
set(ENV{BANNERFALL_CONTENT} "")
execute_process(COMMAND ${prefix}/bin/bannerfall --version WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "bannerfall ${VERSION}\n")
  fail("--version printed '${out}' (status ${rc}), not 'bannerfall ${VERSION}'")
endif()
execute_process(COMMAND ${prefix}/bin/bannerfall --help WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Bannerfall ${VERSION}:" OR NOT out MATCHES "--version")
  fail("--help does not carry the version (status ${rc}):\n${out}")
endif()

# A few frames of the first start: the boot scene loads the content tables.
execute_process(COMMAND ${prefix}/bin/bannerfall --headless --frames 30 --profile ${elsewhere}/profile --seed 1
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("the installed program did not run from ${elsewhere} (status ${rc}):\n${out}")
endif()
if(NOT EXISTS ${elsewhere}/profile/profile.db)
  fail("the installed program wrote no profile")
endif()

# --content points elsewhere: a missing folder is refused by name, the installed one works.
execute_process(COMMAND ${prefix}/bin/bannerfall --headless --frames 5 --profile ${elsewhere}/profile
                        --content ${elsewhere}/no-such-content
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0 OR NOT out MATCHES "no-such-content")
  fail("--content with a missing folder gave status ${rc}:\n${out}")
endif()
execute_process(COMMAND ${prefix}/bin/bannerfall --headless --frames 5 --profile ${elsewhere}/profile
                        --content ${prefix}/share/bannerfall
                WORKING_DIRECTORY ${root} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("--content with the installed folder failed (status ${rc}):\n${out}")
endif()
file(REMOVE_RECURSE ${prefix})
