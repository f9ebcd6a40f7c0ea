// The attachment actions: the record of a stored file, its caption and name, and its removal. The
// bytes live in the blob store of the device that added them and are never touched here.

import { isObject, isText } from '../../../project/reducer/util';
import type { ProjectState } from '../../../project/records';
import type { AttachmentRecord } from '../types';
import { indexOfId, replaceAt, stampTime, stampUser, type Action } from './stamps';

const PARENT_TYPES: ReadonlySet<unknown> = new Set(['device', 'rack', 'zone', 'issue']);

function addAttachment(state: ProjectState, action: Action): ProjectState {
  const input = action.attachment;
  if (!isObject(input) || !isText(input.id) || !isText(input.blobId) || indexOfId(state.attachments, input.id) >= 0) return state;
  const parent = input.parent;
  if (!isObject(parent) || !PARENT_TYPES.has(parent.type) || !isText(parent.id)) return state;
  const name = isText(input.name) ? input.name.trim() : '';
  const attachment: AttachmentRecord = {
    id: input.id,
    parent: { type: parent.type as string, id: parent.id },
    name: name === '' ? 'allegato' : name,
    mimeType: isText(input.mimeType) && input.mimeType !== '' ? input.mimeType : 'application/octet-stream',
    size: typeof input.size === 'number' && Number.isFinite(input.size) ? input.size : null,
    caption: isText(input.caption) ? input.caption : '',
    blobId: input.blobId,
    createdAt: stampTime(action),
    createdBy: stampUser(action),
  };
  return { ...state, attachments: [...state.attachments, attachment] };
}

function updateAttachment(state: ProjectState, action: Action): ProjectState {
  const index = indexOfId(state.attachments, action.id);
  if (index < 0 || !isObject(action.patch)) return state;
  const old = state.attachments[index];
  const changes: Record<string, string> = {};
  if (isText(action.patch.caption) && action.patch.caption !== old.caption) changes.caption = action.patch.caption;
  const name = isText(action.patch.name) ? action.patch.name.trim() : '';
  if (name !== '' && name !== old.name) changes.name = name;
  if (Object.keys(changes).length === 0) return state;
  return { ...state, attachments: replaceAt(state.attachments, index, { ...old, ...changes }) };
}

function removeAttachment(state: ProjectState, action: Action): ProjectState {
  const index = indexOfId(state.attachments, action.id);
  if (index < 0) return state;
  return { ...state, attachments: state.attachments.filter((_, i) => i !== index) };
}

export const ATTACHMENT_ACTIONS: Readonly<Record<string, (state: ProjectState, action: Action) => ProjectState>> = {
  ADD_ATTACHMENT: addAttachment,
  UPDATE_ATTACHMENT: updateAttachment,
  REMOVE_ATTACHMENT: removeAttachment,
};
