#pragma once
// What the program puts on its application context beyond the services the
// context is made with: the page dialogs the page windows open through it
// (TVsk6Dialogs). The program (app/main.cpp) and the tests' program
// (tests/support/testprogram.cpp) both call it before they make the main
// window, so that the tests run the commands as the program does.

class TVsk6AppContext;

void InstallProgramServices(TVsk6AppContext &aContext);
