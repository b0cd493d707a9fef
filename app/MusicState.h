#pragma once

// Whether background music is wanted: 1 on, 0 off. Not saved: every process starts with 1.
extern int musicState;

int getMusicState();
void setMusicState(int value);
