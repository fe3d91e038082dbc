// The machine's debug log handed to Qt's: the application and the tests
// install this sink, so the lines reach whatever message handler Qt has
// (the terminal, a test's log capture) with their texts unchanged.
#pragma once

namespace qtdebuglog {

// Sends every later debug-log line to qDebug.
void install();

}
