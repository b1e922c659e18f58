# The skin check must fail, naming each fault, on a copy of the staged skin with a caption
# too long for its button, a missing page image, two buttons on top of each other and a key
# outside its page.
#   cmake -DCHECK=<program> -DSTAGE=<staging folder> -DPAGES=<page description>
#         -DWORK=<scratch folder> -P DamagedSkin.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(item Buttons.xml KeyboardButtons.xml Skins.xml Strings.xml Update Spectrum Skins)
  file(COPY ${STAGE}/${item} DESTINATION ${WORK})
endforeach()

function(damage file from to)
  file(READ ${WORK}/${file} text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} no longer holds \"${from}\"; update this test")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${WORK}/${file} "${text}")
endfunction()

damage(Skins/Languages/GE/Strings.xml "<SAVE>Speichern</SAVE>"
  "<SAVE>Einstellungen dauerhaft speichern</SAVE>")
file(REMOVE ${WORK}/Skins/FuncList/func_media_control_over.bmp)
damage(Buttons.xml "<BUTTON_OK>BUTTON_OK,356,388" "<BUTTON_OK>BUTTON_OK,300,388")
damage(KeyboardButtons.xml "<BUTTON_1>ESC,18,26" "<BUTTON_1>ESC,-4,26")

execute_process(COMMAND ${CHECK} ${WORK} ${PAGES} OUTPUT_VARIABLE report RESULT_VARIABLE status)
file(REMOVE_RECURSE ${WORK})
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a damaged skin:\n${report}")
endif()
foreach(expected
    "GE SETTING/BUTTON_OK: \"Einstellungen dauerhaft speichern\""
    "FUNC_Media_control/MAIN_OVER \\(func_media_control_over.bmp\\)"
    "SETTING: SETTING/BUTTON_CANCEL overlaps SETTING/BUTTON_OK"
    "KEY_ASSIGNMENT: KEYBOARD/BUTTON_1 reaches outside the page")
  if(NOT report MATCHES "${expected}")
    message(FATAL_ERROR "the check did not report ${expected}:\n${report}")
  endif()
endforeach()
