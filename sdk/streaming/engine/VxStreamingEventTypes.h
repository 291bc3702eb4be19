#pragma once

// The event types of the engine and its components. Events to a component are numbered per
// receiver, so one number may mean different things to different receivers.
enum EVxStreamingEventType : int {
    // To the components.
    VxEventComponentStartUp = 1000, // video source, video processor, file writer
    VxEventAudioSourceStartUp = 1001,
    VxEventProcessorPreloadPlayback = 1001,
    VxEventStopperStop = 1001,
    VxEventFileWriterStart = 1001,
    VxEventVideoSourceStartCapture = 1001,
    VxEventProcessorStartStreaming = 1002,
    VxEventAudioSourceStartPlayback = 1002,
    VxEventFileWriterVideoFrame = 1002,
    VxEventVideoSourceStartRecording = 1002,
    VxEventVideoSourceStopRecording = 1003,
    VxEventAudioSourceNextBuffer = 1003, // posted by the audio source to itself
    VxEventProcessorSourceFrame = 1003,
    VxEventFileWriterAudioSamples = 1003,
    VxEventAudioSourceCreditReturned = 1004,
    VxEventProcessorStreamingOperation = 1004,
    VxEventFileWriterEndOfVideo = 1004,
    VxEventVideoSourceSetControlValue = 1004,
    VxEventProcessorEndOfSource = 1005,
    VxEventFileWriterEndOfAudio = 1005,
    VxEventProcessorCleanupEffectContext = 1006,
    VxEventFileWriterSourceFailure = 1006,
    VxEventFileWriterWriterError = 1007,
    VxEventProcessorNotifyTimeline = 1008,
    VxEventFileWriterNextSegment = 1008, // posted by the file writer to itself
    VxEventVideoSourceStartPlayback = 1011,
    VxEventVideoSourceCreditReturned = 1016,
    VxEventVideoSourceChangeCaptureFxDesc = 1017,
    VxEventVideoSourceStartBufferCapture = 1018,
    VxEventVideoSourceSetOrientationOverlays = 1020,
    VxEventVideoSourceOutputDelay = 1022,
    VxEventComponentSyncRequest = 2000,
    // To the engine's main thread.
    VxEventEngineStatus = 2002,
    VxEventEngineCaptureDeviceCaps = 2003,
    VxEventEngineCapturePreviewResolution = 2004,
    VxEventEnginePreloadCompleted = 2005,
    VxEventEngineRecordingDuration = 2006,
    VxEventEngineAsyncStopFinished = 2007,
    VxEventEngineAudioOutputLevels = 2008,
    VxEventEngineCompileCompleted = 2009,
    VxEventEngineAudioSamplesPlayed = 2010,
    VxEventEngineSeekPreloadingAbandoned = 2011,
};

// The status types of CVxStreamingStatusEvent.
enum EVxStreamingStatus : int {
    VxStatusCapturePreviewStarted = 0,
    VxStatusCaptureStopped = 1,
    VxStatusCaptureDeviceError = 2,
    VxStatusCaptureNotification = 3,
    VxStatusRecordingStarted = 4,
    VxStatusRecordingFinished = 5,
    VxStatusRecordingError = 6,
    VxStatusSourceCannotStart = 7,
    VxStatusSeekNotServed = 8,
    VxStatusPlaybackEnd = 9,
    VxStatusAudioSourceFailure = 10,
    VxStatusPosition = 11,
    VxStatusCompileProgress = 12,
    VxStatusWriterError = 13,
    VxStatusFirstFramePresented = 14,
    VxStatusMediaFileOpenFailure = 15,
    VxStatusStreamingError = 16,
    VxStatusVideoDelay = 17,
    VxStatusAudioDelay = 18,
    VxStatusSeekFramePresented = 19,
};

// The kinds of VxStatusStreamingError by which the video source reports a clip it cannot read.
enum EVxVideoSourceErrorKind : int {
    VxStreamingSeekError = 2,
    VxStreamingReadError = 3,
};
