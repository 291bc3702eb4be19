#pragma once

class QThreadPool;

// The workers that probe media files: one per core this process may run on (its affinity mask,
// not the machine's count), since a probe keeps a core busy and more workers than cores only
// make each probe wait longer.
QThreadPool* mediaProbePool();
