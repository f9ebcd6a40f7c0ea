// One edit of a text or number field, from focus to blur, is one undo step however slowly it is
// typed: the project's gesture is held open meanwhile, as a drag holds it between pointer down and
// up. A field removed while focused (its panel closed) ends the edit too, so nothing stays held.
import { useCallback, useEffect, useRef } from 'react';

export interface FieldEditSession {
  begin(): void;
  end(): void;
  /** The id of the edit in progress, or null. */
  current(): string | null;
}

let editCount = 0;

/** A session over the project's gesture; the page makes one and hands it to its fields. */
export function createFieldEditSession(project: { beginGesture(): void; endGesture(): void }): FieldEditSession {
  let active: string | null = null;
  return {
    begin() {
      if (active) project.endGesture();
      editCount += 1;
      active = `field-edit:${editCount}`;
      project.beginGesture();
    },
    end() {
      if (!active) return;
      active = null;
      project.endGesture();
    },
    current: () => active,
  };
}

/** Focus and blur handlers of one field over the page's session. */
export function useFieldEditStep(session: FieldEditSession | undefined) {
  const focused = useRef(false);
  const onFocus = useCallback(() => {
    focused.current = true;
    session?.begin();
  }, [session]);
  const onBlur = useCallback(() => {
    if (!focused.current) return;
    focused.current = false;
    session?.end();
  }, [session]);
  useEffect(() => () => {
    if (focused.current) session?.end();
  }, [session]);
  return { onFocus, onBlur };
}
