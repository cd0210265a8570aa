// The sound module's entry point, loaded by the program on its first play.

#include "sndsoundplayer.h"

extern "C" Q_DECL_EXPORT CSoundPlayer* ZorvikCreateSoundPlayer() {
    return new CSndSoundPlayer();
}
