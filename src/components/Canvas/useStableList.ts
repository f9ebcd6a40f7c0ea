import { useRef } from 'react';
import { keepIdentity } from './viewModel';

/** The list of the previous render when this one holds the very same items. */
export function useStableList<T>(next: ReadonlyArray<T>): ReadonlyArray<T> {
  const previous = useRef<ReadonlyArray<T> | null>(null);
  const kept = keepIdentity(previous.current, [...next]);
  previous.current = kept;
  return kept;
}
