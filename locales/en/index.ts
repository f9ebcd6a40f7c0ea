// The English table: one module per area, each keyed by the Italian source text. Every module of
// this folder is part of it, so an area adds its texts by adding its file.
import type { MessageTable } from '../../src/i18n/translate';

const areas = import.meta.glob<Record<string, MessageTable>>(['./*.ts', '!./index.ts'], { eager: true });

export const EN_MESSAGES: MessageTable = Object.freeze(
  Object.assign({}, ...Object.keys(areas).sort().flatMap((file) => Object.values(areas[file]))) as MessageTable,
);
