#pragma once

class QThreadPool;

// The workers that probe media files: one per core this process may run on (its affinity mask,
// not the machine's count) but one, which the GUI thread needs to make the tiles as the probes
// end; at least one. A probe keeps a core busy: more workers than cores only make each one wait.
QThreadPool* mediaProbePool();
