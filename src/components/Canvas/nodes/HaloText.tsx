// Bold caption text with a halo behind it, so that it stays readable over lines and fills.
import type { SVGProps } from 'react';

export function HaloText({ halo, children, ...props }: SVGProps<SVGTextElement> & { halo: string }) {
  return (
    <text fontWeight={700} stroke={halo} strokeWidth={3} paintOrder="stroke" {...props}>
      {children}
    </text>
  );
}
