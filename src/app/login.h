#pragma once
// The login: the encoded name and password against USUARIOS, the user's access to this
// module, then the workstation.
class ShellView;

// Reads the name and password from the login panel; reports by message and by what it
// shows. On success the loss panel is shown and the workstation bound; a user without a
// workstation closes the main window.
void CheckLogin(ShellView& view);
