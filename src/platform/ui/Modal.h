#pragma once
// Every modal screen is shown through ShowModal, so a test can take over when
// a given form opens instead of blocking in its event loop.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Called with the opened dialog (already shown, not modal); it drives the
// dialog and returns its result code (QDialog::Accepted / Rejected or a value
// the form defines). The dialog is closed afterwards if still visible.
using ModalHandler = std::function<int(QDialog&)>;

// Shows `dialog` modally and returns its result. When a handler is registered
// for the dialog's objectName, the handler runs instead of an event loop.
int ShowModal(QDialog& dialog);

// Registers (or, with an empty handler, removes) the handler for a form name.
void SetModalHandler(const QString& formName, ModalHandler handler);
void ClearModalHandlers();
// The handler for a form that has no handler of its own (tests: fail and close
// it); an empty handler returns to running the form's event loop. Returns the
// previous one.
ModalHandler SetFallbackModalHandler(ModalHandler handler);
// True while any handler is registered: test mode, where an unexpected modal
// form is a failure rather than a hang.
bool ModalHandlersActive();

// Screens opened by form name: a screen opens a screen of a later library
// (the roster opens "timecard2") without including it. The program entry
// registers a factory per form name, capturing what the screen needs.
using ScreenFactory = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;
// Registers (or, with an empty factory, removes) the factory of a form name.
void RegisterScreen(const QString& formName, ScreenFactory factory);
bool ScreenRegistered(const QString& formName);
// Makes the screen and shows it through ShowModal; returns its result, or
// QDialog::Rejected when no screen of that name is registered.
int OpenScreen(const QString& formName, QWidget* parent = nullptr);

}  // namespace platform
