// Pointer, keyboard and window events of the main window.
#pragma once

void MouseButton(int button, int state, int x, int y);
void MouseMotion(int x, int y);
void DoKeyboard(unsigned char key, int x, int y);
void Resize(int width, int height);
void Visibility(int state);
