#pragma once

#include <exception>

class QWidget;

// The program's error display: every window action that can fail catches here, so the user sees
// the database's own message and the window stays as it was.
void showError(QWidget *parent, const std::exception &error);
