#pragma once
// The login: the encoded name and password against USUARIOS, the user's access to this
// module, then the workstation.
class DataModule;
class ShellView;
struct Session;

// Reads the name and password from the login panel; reports by message and by what it
// shows. On success the loss panel is shown and the workstation bound into the session;
// a user without a workstation closes the main window.
void CheckLogin(DataModule& dm, Session& session, ShellView& view);
