/*
 * Keeps one process-wide music flag; setting it neither starts nor stops playback.
 */
#include "app/MusicState.h"

int musicState = 1;

int getMusicState() {
    return musicState;
}

void setMusicState(int value) {
    musicState = value;
}
