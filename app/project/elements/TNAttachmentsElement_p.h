#pragma once

class CVxProjObject;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The "attachments" element of an SDK model object: one empty "obj" per text attachment, in key
// order, whose one attribute is named by the key and holds the value. Written only when the object
// holds at least one; a key that is no XML name is left out, so that the document stays readable.
void writeAttachments(CVxXmlStreamWriter& writer, const CVxProjObject* object);
// The reader stands on "attachments": every attribute of each "obj" is set on the object, in
// document order, and other children are passed over. Nothing is set on a null object.
void readAttachments(CVxXmlStreamReader& reader, CVxProjObject* object);
