// Content measured in CSS pixels, scaled into a box given in mm.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';

export const CSS_PX_PER_MM = 96 / 25.4;

export function ScaledBlock({ widthMm, heightMm, scale: given, children }: { widthMm: number; heightMm: number; scale?: number; children?: ReactNode }) {
  const inner = useRef<HTMLDivElement | null>(null);
  const [measured, setMeasured] = useState(1);
  useLayoutEffect(() => {
    if (given !== undefined || !inner.current) return;
    const { scrollWidth, scrollHeight } = inner.current;
    const boxW = widthMm * CSS_PX_PER_MM;
    const boxH = heightMm * CSS_PX_PER_MM;
    setMeasured(scrollWidth > 0 && scrollHeight > 0 ? Math.min(1, boxW / scrollWidth, boxH / scrollHeight) : 1);
  }, [given, widthMm, heightMm, children]);
  const scale = given ?? measured;
  return (
    <div className="scaled-block" style={{ width: `${widthMm}mm`, height: `${heightMm}mm`, overflow: 'hidden' }}>
      <div ref={inner} style={{ transform: `scale(${scale})`, transformOrigin: 'top left', width: 'max-content' }}>
        {children}
      </div>
    </div>
  );
}
