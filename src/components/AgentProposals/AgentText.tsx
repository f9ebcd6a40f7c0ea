// Draws a sentence whose values came from an agent or a project: each value stands in its own
// <bdi>, so bidirectional controls inside it cannot reorder the words around it.
import type { TextPart } from './proposalTexts';

export function AgentText({ parts }: { parts: ReadonlyArray<TextPart> }) {
  return <>{parts.map((part, index) => (typeof part === 'string' ? part : <bdi key={index}>{part.value}</bdi>))}</>;
}
